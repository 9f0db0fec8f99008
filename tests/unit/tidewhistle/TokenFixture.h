/*
 * Gives the token tests their common ground: it registers two pools with the singleton pool
 * manager, builds tokens on request, and takes everything down in an order that keeps the pools
 * alive while the tokens go. Tests work with plain references from makeToken, while the fixture's
 * vectors own the tokens and their textures until the test ends.
 */
#pragma once
#include "platform/runtime/Singletons.h"
#include "platform/scene/ConcreteTexture.h"
#include "platform/scene/Image.h"
#include "platform/scene/MovieClip.h"
#include "platform/scene/Point.h"
#include "platform/scene/Rectangle.h"
#include "platform/scene/Tween.h"
#include "tidewhistle/game/Game.h"
#include "tidewhistle/pooling/ObjectPoolManager.h"
#include "tidewhistle/tokens/Token.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The numbered point and rectangle pools that tokens and groups take from, and tokens made by hand: a clip of one
// frame of the given size with its pivot at its centre, and a glitter 10 x 10 with its pivot at its centre.
class TokenFixture : public ::testing::Test {
protected:
    TokenFixture() {
        pools.registerPoolClass<platform::scene::Point>(tidewhistle::Game::POOL_POINT, 4);
        pools.registerPoolClass<platform::scene::Rectangle>(tidewhistle::Game::POOL_RECTANGLE, 4);
    }
    ~TokenFixture() override {
        // Tokens hold points and rectangles taken from the pools, so they go while the pool
        // manager still exists. The textures go later still, as members, once this body has run.
        tokens.clear();
        platform::runtime::Singletons::destroyAll();
    }

    template <class T = tidewhistle::Token>
    T& makeToken(double width, double height, int id = 0, int targetType = 0) {
        auto token = std::make_unique<T>();
        token->setId(id);
        token->setTargetType(targetType);
        textures.push_back(platform::scene::Texture::empty(width, height));
        auto clip = std::make_unique<platform::scene::MovieClip>(
            std::vector<platform::scene::Texture*>{textures.back().get()}, 10);
        clip->setPivotX(width / 2);
        clip->setPivotY(height / 2);
        token->setGraphic(std::move(clip));
        textures.push_back(platform::scene::Texture::empty(10, 10));
        auto glitter = std::make_unique<platform::scene::Image>(textures.back().get());
        glitter->setPivotX(5);
        glitter->setPivotY(5);
        // The tween is given the raw pointer first, because moving glitter into the token leaves
        // the local pointer null.
        token->setGlitterTween(std::make_unique<platform::scene::Tween>(glitter.get(), 1));
        token->setGlitter(std::move(glitter));
        // Taken before the move empties token. The reference stays good as the vector grows, since
        // growing moves the owning pointers and not the tokens.
        T& made = *token;
        tokens.push_back(std::move(token));
        return made;
    }

    template <class T>
    int available(int pool) {
        return pools.available<T>(pool);
    }

    tidewhistle::ObjectPoolManager& pools = tidewhistle::ObjectPoolManager::instance();
    std::vector<std::unique_ptr<platform::scene::ConcreteTexture>> textures;
    std::vector<std::unique_ptr<tidewhistle::Token>> tokens;
};
